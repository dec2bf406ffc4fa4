#pragma once
// The command-mode read of a file's chunks with their lines lexed on a pool's threads while the
// reader applies the lines lexed before them in file order: the same lines, states, snapshots,
// commands, log lines and first error as ParseBlock chunk by chunk.

#include <cstdint>
#include <cstdio>
#include <functional>

#include "toolpath/model/g_state.h"

class TLexPool;
class TToolpath;
struct TVecCmd;
struct TLexChunk;
struct TLexSetup;

// Applies the lines of the chunk submitted to the pool, as they are lexed, to the state and the
// toolpath (its line count, snapshots, ';' rule, line sink or commands); returns the first error
// (GERR_). The caller finishes the chunk on the pool.
int ApplyLexedChunk(TToolpath& tp, TLexPool& pool, TLexChunk& chunk, TGState& state,
                    TVecCmd& cmdBuffer);

// Reads the size bytes of f from its start, on the pool's threads chunks ahead of the lines
// applied here (f is not to be used elsewhere meanwhile). chunkDone(remaining) follows each
// chunk applied without an error (remaining: the file's bytes after it) and answers an error code
// to stop. carry: the bytes of an unfinished last line. Returns the first error (GERR_).
int ReadLexedChunks(TToolpath& tp, FILE* f, int64_t size, TGState& state, TVecCmd& cmdBuffer,
                    TLexPool& pool, int& carry, const std::function<int(int64_t)>& chunkDone);
