#pragma once
// Spindle-inverter models in "key = value" files: the configuration file's own models and the
// additional model files "add*.kwv" in the data folder. Each model is four keys numbered from
// 0: InvModelName%d, InvModelManuf%d, InvModelManualSet%d and InvModelData%d.

#include <cstdio>

class TOptions;

// Reads the models of the stream into the free entries of the record's list, from its first
// free entry on, and sets NInvModel to the entries then in use. Models missing a key or with
// data that does not parse are errors in gCfgReadErr and are left out; a model whose name is
// already in the list before it is skipped. Names are cut to 7 characters.
void ReadInvModels(TOptions& o, std::FILE* f, int& lineCount);

// Merges the models of every "add*.kwv" file of the data folder (in name order) that the
// record's list does not hold yet. They go to the end of the list; when it has no room for all
// of them, they replace its last entries. The last one added becomes the model in use.
void ReadAddCfgFiles(TOptions& o);
