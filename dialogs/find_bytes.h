// The forward text search behind the Find dialog.
#ifndef NIBWISE_DIALOGS_FIND_BYTES_H
#define NIBWISE_DIALOGS_FIND_BYTES_H

#include "model/editor.h"

// Offset of the first hit of the n pattern bytes at or after the start of startRow
// (passing over hits just before the last one, wrapping once), or -1.
int findBytes(const Document& document, const unsigned char* pattern, int startRow, int n);

#endif
