// Conversions between bytes and the digit texts shown in the data pane and carried on the clipboard.
#ifndef NIBWISE_MODEL_CODECS_H
#define NIBWISE_MODEL_CODECS_H

void hexEncode(char* out, const unsigned char* bytes, int count);
void octalEncode(char* out, const unsigned char* bytes, int count);
int hexDigitValue(int ch);
int octalDigitValue(int ch);
int hexDecode(unsigned char* out, const char* text, int length);
int octalDecode(unsigned char* out, const char* text, int length);
char displayChar(unsigned char byte);

#endif
