// Puts the global editor back to its defaults around a document of given bytes.
#ifndef NIBWISE_TESTS_UNIT_DOCUMENT_FIXTURE_H
#define NIBWISE_TESTS_UNIT_DOCUMENT_FIXTURE_H

#include <cstring>
#include <vector>

#include "model/buffer.h"
#include "model/editor.h"

// Loads bytes the way a file load does: whole rows plus `spare` bytes of zero-filled room.
inline void loadDocument(const std::vector<unsigned char>& bytes, long long spare = 1024) {
    unsigned char* previous = editor.document.data;
    editor = Editor();
    editor.document.data = previous;  // so the buffer is released, not leaked
    int size = static_cast<int>(bytes.size());
    long long rows = size / editor.bytesPerRow + 1;
    replaceDocumentBuffer(editor.document, rows * editor.bytesPerRow + spare);
    if (size > 0) std::memcpy(editor.document.data, bytes.data(), bytes.size());
    editor.document.size = size;
    editor.recountRows();
    editor.goToRow(0);
}

inline std::vector<unsigned char> countingBytes(int count) {
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i + 1);
    return bytes;
}

inline std::vector<unsigned char> documentBytes() {
    return std::vector<unsigned char>(editor.document.data, editor.document.data + editor.document.size);
}

#endif
