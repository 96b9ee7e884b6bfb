// The steps that undo and redo take the document through. Each step holds only the
// bytes it changed, so undoing a change costs in proportion to the change (plus, for
// a step that changed the size, one move of the bytes behind it), never a copy of the
// document. A run of typing without anything else in between is one step.
#ifndef NIBWISE_MODEL_UNDO_HISTORY_H
#define NIBWISE_MODEL_UNDO_HISTORY_H

#include <deque>

#include "model/editor.h"

enum UndoStepKind {
    undoOverwrite = 0,  // count bytes at offset replaced: before holds the old ones, after the new
    undoDeletion = 1,   // count bytes removed at offset: before holds them
    undoInsertion = 2,  // count zero bytes inserted at offset: nothing to hold
};

struct UndoStep {
    int kind;
    int offset;
    int count;
    int capacity;  // room in before and after, which a run of typing grows into
    unsigned char* before;
    unsigned char* after;
    UndoStep();
};

struct UndoHistory {
    std::deque<UndoStep> steps;  // oldest first
    int done;                    // steps[0, done) can be undone, steps[done, end) redone
    bool typingOpen;             // the newest step is a run of typing that the next typed byte extends
    long long heldBytes;         // what the steps hold, with a share for each step itself

    UndoHistory();
    ~UndoHistory();
    void clear();
    bool canUndo() const;
    bool canRedo() const;

    // Records a change before it is made to the document (an insertion, whose bytes
    // are zeros, once it is made). A change the history
    // cannot hold within its bound (or cannot get memory for) is not recorded, and the
    // older steps go too, since they would no longer lead back to their documents.
    // Typed bytes join the open run when they land on its last byte or just after it;
    // typing at the end position, which is not part of the document, is not recorded.
    void recordTyping(const Document& document, int offset, unsigned char value);
    void recordOverwrite(const Document& document, int offset, const unsigned char* bytes, int count);
    void recordDeletion(const Document& document, int offset, int count);
    void recordInsertion(const Document& document, int offset, int count);
    // Anything but typing (a move, a click, a command) ends the run of typing.
    void endTypingRun();

    // Take the document one step back or forward: the offset of the first byte the
    // step changed, or -1 when there is no step to take (or no memory to take it).
    int undo(Editor& target);
    int redo(Editor& target);

private:
    bool beginStep(UndoStep& step, int kind, int offset, int count, long long bytesHeld, long long sizeAfter);
    void push(UndoStep& step, long long sizeAfter);
    void dropRedoSteps();
    void dropOldest();
    void fitInBound(long long documentSize);
    static long long held(const UndoStep& step);
    static void release(UndoStep& step);
};

// Steps are kept while what they hold fits in this much plus the document's size.
const long long undoBoundBeyondDocument = 64LL * 1024 * 1024;

extern UndoHistory undoHistory;

#endif
