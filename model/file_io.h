// Loading a file in place of the document without losing it when the file cannot be read.
#ifndef NIBWISE_MODEL_FILE_IO_H
#define NIBWISE_MODEL_FILE_IO_H

#include "model/editor.h"

// Reads the whole file into a buffer of its own first: 0 with the document replaced,
// -1 with the document exactly as it was. Only regular files and block devices are
// read; a FIFO, socket or character device has no size to read and is refused.
int loadFileKeepingDocument(Editor& target, const char* path);

#endif
