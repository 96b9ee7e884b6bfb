// The document buffer: one zero-filled allocation, with its capacity kept here
// rather than in the Editor record.
#ifndef NIBWISE_MODEL_BUFFER_H
#define NIBWISE_MODEL_BUFFER_H

#include "model/editor.h"

// Releases the old buffer and allocates `bytes` zero-filled ones. On failure the
// document gets an empty readable zero-filled buffer and the result is false.
bool replaceDocumentBuffer(Document& document, long long bytes);
// A zero-filled buffer of `bytes` for a document still to be read, or nullptr; it
// belongs to no document until adoptDocumentBuffer, or goes back through discardDocumentBuffer.
unsigned char* allocateDocumentBuffer(long long bytes);
// Releases the document's old buffer and gives it one from allocateDocumentBuffer.
void adoptDocumentBuffer(Document& document, unsigned char* buffer, long long bytes);
void discardDocumentBuffer(unsigned char* buffer);
// Grows the buffer to at least `bytes`, keeping its content and zero-filling the rest.
bool reserveDocumentBuffer(Document& document, long long bytes);
// Bytes readable at data: 0 for a buffer these functions did not make (or none).
long long documentBufferCapacity(const Document& document);
long long documentBufferCapacity();  // of editor.document

#endif
