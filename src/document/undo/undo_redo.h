#pragma once
// Undo and redo in the engraving mode: one call exchanges the layers' current state with the
// state the undo record holds, so the same command undoes and then redoes the last operation.

// Exchanges the document with the undo record. With toOpenFile the changed layers go back to
// the pictures as they were opened instead (the record then stays on the undo side). With
// clearAfter the exchange puts an operation that failed half-way back and forgets the record.
void UndoRedo(bool toOpenFile, bool clearAfter);
