/*
 * Turns bytes into lowercase hexadecimal or octal digit text, with a space after each byte, parses
 * such text back into bytes, and maps bytes to the characters the text pane shows. The decoders
 * read ahead only through charAfter and move on only through advance, so the length a caller gives
 * bounds every read. Tabs, newlines, carriage returns and spaces separate groups and are skipped.
 * Any other non-digit is counted as an error, and then a decoder returns 0 even though it may
 * already have written bytes to out.
 */
#include "model/codecs.h"

namespace {

// Hex digits use all sixteen entries; octal digits use only the first eight.
const char digits[] = "0123456789abcdef";

bool isSeparator(int ch) {
    return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ';
}

// The character k places after i; the text ends at length whatever lies there,
// so a caller's too-short length never leads to a read past its buffer.
int charAfter(const char* text, int length, int i, int k) {
    // For example, with length 5, i 4 and k 1 this returns 0 rather than reading text[5].
    return length - i > k ? static_cast<unsigned char>(text[i + k]) : 0;
}

// Clamps at length, so a step past the end stops the decode loop without overshooting.
int advance(int length, int i, int step) {
    return length - i > step ? i + step : length;
}

}  // namespace

// Writes three characters per byte plus a terminating zero, so out needs 3 * count + 1 bytes; 0x4F
// becomes "4f ".
void hexEncode(char* out, const unsigned char* bytes, int count) {
    for (int n = 0; n < count; ++n) {
        *out++ = digits[bytes[n] >> 4];
        *out++ = digits[bytes[n] & 0xF];
        *out++ = ' ';
    }
    *out = '\0';
}

// Writes four characters per byte plus a terminating zero; 0xFF becomes "377 ". The top digit is
// at most 3.
void octalEncode(char* out, const unsigned char* bytes, int count) {
    for (int n = 0; n < count; ++n) {
        *out++ = digits[bytes[n] >> 6];
        *out++ = digits[(bytes[n] >> 3) & 7];
        *out++ = digits[bytes[n] & 7];
        *out++ = ' ';
    }
    *out = '\0';
}

// Returns -1 for a separator, which is skipped, and -2 for any other character, which the decoders
// count as an error.
int hexDigitValue(int ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return isSeparator(ch) ? -1 : -2;
}

int octalDigitValue(int ch) {
    if (ch >= '0' && ch <= '7') return ch - '0';
    return isSeparator(ch) ? -1 : -2;
}

// Trace of "4f a " with length 5: 4 and f make 0x4F; the space is skipped; a followed by a space
// stands alone as 0x0A. The result is 2. Each step writes a zero after the last byte, so out needs
// one byte more than the bytes decoded.
int hexDecode(unsigned char* out, const char* text, int length) {
    int i = 0;
    int j = 0;
    int errors = 0;
    int bytes = 0;
    out[0] = 0;
    while (i < length) {
        int a = hexDigitValue(static_cast<unsigned char>(text[i]));
        if (a < 0) {
            if (a == -2) ++errors;
            i = advance(length, i, 1);
        } else {
            // A pair never spans whitespace: a digit before a separator stands alone.
            int b = hexDigitValue(charAfter(text, length, i, 1));
            if (b >= 0) {
                out[j] = static_cast<unsigned char>(a * 16 + b);
                ++bytes;
            } else if (b == -1) {
                out[j] = static_cast<unsigned char>(a);
                ++bytes;
            } else {
                ++errors;
            }
            ++j;
            i = advance(length, i, 2);
        }
        out[j] = 0;
    }
    return errors > 0 ? 0 : bytes;
}

// Trace of "377 12 " with length 7: 377 gives 0xFF; the space is skipped; 1 and 2, ended by the
// space, give 0x0A. The result is 2.
int octalDecode(unsigned char* out, const char* text, int length) {
    int i = 0;
    int j = 0;
    int errors = 0;
    int bytes = 0;
    while (i < length) {
        int a = octalDigitValue(static_cast<unsigned char>(text[i]));
        if (a < 0) {
            if (a == -2) ++errors;
            i = advance(length, i, 1);
            continue;
        }
        // A group ends after its third digit or at the first non-digit, which it consumes.
        int b = octalDigitValue(charAfter(text, length, i, 1));
        if (b < 0) {
            out[j++] = static_cast<unsigned char>(a);
            ++bytes;
            if (b == -2) ++errors;
            i = advance(length, i, 2);
            continue;
        }
        int c = octalDigitValue(charAfter(text, length, i, 2));
        if (c < 0) {
            out[j] = static_cast<unsigned char>(a * 8 + b);
            if (c == -2) ++errors;
        } else {
            // The mask keeps three digits to one byte: "777" would be 511 and is stored as 0xFF.
            out[j] = static_cast<unsigned char>((a * 64 + b * 8 + c) & 0xFF);
        }
        ++j;
        ++bytes;
        i = advance(length, i, 3);
    }
    out[j] = 0;
    return errors > 0 ? 0 : bytes;
}

// Printable ASCII from space to tilde is shown as itself; every other byte is shown as a dot.
char displayChar(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
}
