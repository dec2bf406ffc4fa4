/*
 * Defines the shared document pointer, null until it is assigned.
 */
#include "document/doc/kwelt_doc.h"

CKweltDoc* gDoc = nullptr;
