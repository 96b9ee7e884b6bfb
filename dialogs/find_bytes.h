// The forward text search behind the Find dialog.
#ifndef NIBWISE_DIALOGS_FIND_BYTES_H
#define NIBWISE_DIALOGS_FIND_BYTES_H

#include "model/editor.h"

// Offset of the first hit of the n pattern bytes from the start of startRow on,
// wrapping once to the start of the document, or -1. Hits up to a row's width
// before the last hit, and the last hit itself, are passed over; when nothing
// else is found the last hit is returned if the pattern is still there.
int findBytes(const Document& document, const unsigned char* pattern, int startRow, int n);

#endif
