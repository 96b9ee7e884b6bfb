/*
 * Records each edit as an undo step and replays steps backward or forward against the editor's
 * document. Steps sit oldest first; done counts those applied, and any past it can be redone until
 * a new record drops them. Overwrites and deletions must be recorded before the change, since they
 * copy the current bytes as the old ones, while an insertion is recorded once its bytes are in the
 * document. heldBytes estimates the memory of all steps, and the oldest are dropped whenever it
 * passes the bound for the document's size.
 */
#include "model/undo_history.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "model/buffer.h"

UndoHistory undoHistory;

namespace {

// What a step costs beyond its bytes: its record and the blocks' bookkeeping.
const long long stepOverhead = static_cast<long long>(sizeof(UndoStep)) + 32;

// The bound grows with the document: a 1000-byte document allows undoBoundBeyondDocument plus 1000
// bytes, and a negative size counts as zero.
long long boundFor(long long documentSize) {
    return undoBoundBeyondDocument + (documentSize > 0 ? documentSize : 0);
}

unsigned char* copyOf(const unsigned char* bytes, int count) {
    // At least one byte is allocated, so a null result means only that memory ran out, even for a
    // count of zero.
    unsigned char* copy = static_cast<unsigned char*>(std::malloc(count > 0 ? static_cast<size_t>(count) : 1));
    if (copy != nullptr && count > 0) std::memcpy(copy, bytes, static_cast<size_t>(count));
    return copy;
}

// Opens a gap of count bytes at offset, filled from bytes or with zeros.
bool insertBytes(Editor& target, int offset, const unsigned char* bytes, int count) {
    Document& document = target.document;
    const int size = document.size;
    if (offset < 0 || offset > size || static_cast<long long>(size) + count > INT_MAX) return false;
    const long long needed = static_cast<long long>(size) + count + 1;  // and the end position's byte
    // The buffer is enlarged only when short; a failed reserve returns before anything moves,
    // leaving the document unchanged.
    if (documentBufferCapacity(document) < needed && !reserveDocumentBuffer(document, needed)) return false;
    unsigned char* data = document.data;
    std::memmove(data + offset + count, data + offset, static_cast<size_t>(size - offset));
    // A null source gives zeros, which is how a redone insertion puts its bytes back.
    if (bytes != nullptr) std::memcpy(data + offset, bytes, static_cast<size_t>(count));
    else std::memset(data + offset, 0, static_cast<size_t>(count));
    document.size = size + count;
    target.recountRows();
    return true;
}

// Closes the gap of count bytes at offset; the freed room past the end is zero again.
bool removeBytes(Editor& target, int offset, int count) {
    Document& document = target.document;
    const int size = document.size;
    // Written as a subtraction so that offset plus count cannot overflow.
    if (offset < 0 || count > size - offset) return false;
    unsigned char* data = document.data;
    std::memmove(data + offset, data + offset + count, static_cast<size_t>(size - offset - count));
    // The vacated tail is zeroed: removing 3 bytes at offset 2 of 10 moves bytes 5 to 9 down to 2
    // to 6, zeroes 7 to 9 and leaves size 7.
    std::memset(data + size - count, 0, static_cast<size_t>(count));
    document.size = size - count;
    target.recountRows();
    return true;
}

// The size is unchanged, so no row recount is needed.
bool overwrite(Document& document, int offset, const unsigned char* bytes, int count) {
    if (offset < 0 || count > document.size - offset) return false;
    std::memcpy(document.data + offset, bytes, static_cast<size_t>(count));
    return true;
}

// Makes the change of a step (forward) or takes it back.
bool apply(Editor& target, const UndoStep& step, bool forward) {
    // A deletion keeps its old bytes to put back; an insertion keeps none, as undoing removes it
    // and redoing inserts zeros.
    switch (step.kind) {
    case undoOverwrite: return overwrite(target.document, step.offset, forward ? step.after : step.before, step.count);
    case undoDeletion:
        return forward ? removeBytes(target, step.offset, step.count)
                       : insertBytes(target, step.offset, step.before, step.count);
    case undoInsertion:
        return forward ? insertBytes(target, step.offset, nullptr, step.count)
                       : removeBytes(target, step.offset, step.count);
    default: return false;
    }
}

// Doubles the room of a run of typing; the bytes it adds, 0 when memory is short.
long long grow(UndoStep& run) {
    // Doubling stops at INT_MAX: a capacity of 16 becomes 32, and the two blocks then add 32
    // bytes.
    const int grown = run.capacity > INT_MAX / 2 ? INT_MAX : run.capacity * 2;
    void* before = std::realloc(run.before, static_cast<size_t>(grown));
    if (before == nullptr) return 0;
    run.before = static_cast<unsigned char*>(before);
    void* after = std::realloc(run.after, static_cast<size_t>(grown));
    // If this fails the first block is already larger but capacity is not raised, so the caller's
    // clear frees both.
    if (after == nullptr) return 0;
    run.after = static_cast<unsigned char*>(after);
    const long long added = 2LL * (grown - run.capacity);
    run.capacity = grown;
    return added;
}

}  // namespace

UndoStep::UndoStep() : kind(undoOverwrite), offset(0), count(0), capacity(0), before(nullptr), after(nullptr) {}

UndoHistory::UndoHistory() : steps(), done(0), typingOpen(false), heldBytes(0) {}

UndoHistory::~UndoHistory() {
    clear();
}

void UndoHistory::clear() {
    for (UndoStep& step : steps) release(step);
    steps.clear();
    done = 0;
    typingOpen = false;
    heldBytes = 0;
}

bool UndoHistory::canUndo() const {
    return done > 0;
}

bool UndoHistory::canRedo() const {
    return done < static_cast<int>(steps.size());
}

void UndoHistory::endTypingRun() {
    typingOpen = false;
}

void UndoHistory::recordTyping(const Document& document, int offset, unsigned char value) {
    if (offset < 0 || offset >= document.size) return;
    // A run grows only while it is the newest step and nothing has been undone.
    if (typingOpen && done == static_cast<int>(steps.size()) && !steps.empty()) {
        UndoStep& run = steps.back();
        // Typing the next digit of the same byte changes only its new value; the old value stays
        // the one from before the run.
        if (offset == run.offset + run.count - 1) {
            run.after[run.count - 1] = value;  // the next digit of the same byte
            return;
        }
        if (offset == run.offset + run.count) {
            if (run.count == run.capacity) {
                const long long added = grow(run);
                if (added == 0) {
                    // The whole history goes, since a partial run could not restore the bytes
                    // already typed.
                    clear();  // the run cannot be kept whole
                    return;
                }
                heldBytes += added;
            }
            run.before[run.count] = document.data[offset];
            run.after[run.count] = value;
            run.count += 1;
            // This may drop the run itself when it alone exceeds the bound.
            fitInBound(document.size);
            return;
        }
    }
    UndoStep step;
    // The bound is checked against the 16-byte blocks about to be allocated, not the single byte
    // typed.
    if (!beginStep(step, undoOverwrite, offset, 1, 2 * 16, document.size)) return;
    step.capacity = 16;
    step.before = static_cast<unsigned char*>(std::malloc(16));
    step.after = static_cast<unsigned char*>(std::malloc(16));
    if (step.before == nullptr || step.after == nullptr) {
        release(step);
        clear();
        return;
    }
    step.before[0] = document.data[offset];
    step.after[0] = value;
    push(step, document.size);
    typingOpen = true;
}

void UndoHistory::recordOverwrite(const Document& document, int offset, const unsigned char* bytes, int count) {
    if (offset < 0 || count < 1 || count > document.size - offset) return;
    UndoStep step;
    if (!beginStep(step, undoOverwrite, offset, count, 2LL * count, document.size)) return;
    step.capacity = count;
    step.before = copyOf(document.data + offset, count);
    step.after = copyOf(bytes, count);
    if (step.before == nullptr || step.after == nullptr) {
        release(step);
        clear();
        return;
    }
    push(step, document.size);
}

void UndoHistory::recordDeletion(const Document& document, int offset, int count) {
    if (offset < 0 || count < 1 || count > document.size - offset) return;
    UndoStep step;
    // The bound is the one of the document left after the deletion.
    if (!beginStep(step, undoDeletion, offset, count, count, document.size - count)) return;
    step.capacity = count;
    step.before = copyOf(document.data + offset, count);
    if (step.before == nullptr) {
        clear();
        return;
    }
    push(step, document.size - count);
}

void UndoHistory::recordInsertion(const Document& document, int offset, int count) {
    if (offset < 0 || count < 1 || count > document.size - offset) return;
    UndoStep step;
    // Nothing is copied, so the step holds no blocks and costs only its overhead.
    if (!beginStep(step, undoInsertion, offset, count, 0, document.size)) return;
    push(step, document.size);
}

int UndoHistory::undo(Editor& target) {
    // Any undo or redo ends the typing run, so later typing starts a new step.
    typingOpen = false;
    if (done == 0 || target.document.size < 0) return -1;
    const UndoStep& step = steps[static_cast<size_t>(done - 1)];
    // On failure done is left as it was, so the same step can be tried again.
    if (!apply(target, step, false)) return -1;
    done -= 1;
    // The step's offset lets the caller move the cursor to the change; -1 means nothing was
    // undone.
    return step.offset;
}

int UndoHistory::redo(Editor& target) {
    typingOpen = false;
    if (!canRedo() || target.document.size < 0) return -1;
    const UndoStep& step = steps[static_cast<size_t>(done)];
    if (!apply(target, step, true)) return -1;
    done += 1;
    return step.offset;
}

// A new change ends what could be redone. A step too large for the bound of the
// document it leaves is refused before any memory is taken for it, and leaves an
// empty history.
bool UndoHistory::beginStep(UndoStep& step, int kind, int offset, int count, long long bytesHeld, long long sizeAfter) {
    typingOpen = false;
    // Redo steps are released before the bound check, so their memory does not count against the
    // new step.
    dropRedoSteps();
    if (bytesHeld + stepOverhead > boundFor(sizeAfter)) {
        clear();
        return false;
    }
    step.kind = kind;
    step.offset = offset;
    step.count = count;
    return true;
}

void UndoHistory::push(UndoStep& step, long long sizeAfter) {
    // The stored copy now owns the blocks; the local step must not be released afterwards.
    steps.push_back(step);
    done = static_cast<int>(steps.size());
    heldBytes += held(step);
    fitInBound(sizeAfter);
}

void UndoHistory::fitInBound(long long documentSize) {
    while (heldBytes > boundFor(documentSize) && !steps.empty()) dropOldest();
    // An empty history can hold no open run.
    if (steps.empty()) typingOpen = false;
}

void UndoHistory::dropRedoSteps() {
    while (static_cast<int>(steps.size()) > done) {
        heldBytes -= held(steps.back());
        release(steps.back());
        steps.pop_back();
    }
}

void UndoHistory::dropOldest() {
    heldBytes -= held(steps.front());
    release(steps.front());
    steps.pop_front();
    // done is lowered with the front step so it still counts the applied steps that remain.
    if (done > 0) done -= 1;
}

long long UndoHistory::held(const UndoStep& step) {
    // An overwrite holds two blocks, a deletion one and an insertion none: an overwrite of
    // capacity 16 costs 32 plus the overhead.
    const long long blocks = step.kind == undoOverwrite ? 2 : step.kind == undoDeletion ? 1 : 0;
    return blocks * step.capacity + stepOverhead;
}

void UndoHistory::release(UndoStep& step) {
    std::free(step.before);
    std::free(step.after);
    step.before = nullptr;
    step.after = nullptr;
}
