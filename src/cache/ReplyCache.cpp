// Placeholder so the tree links; the real cache code replaces it.
#include "ReplyCache.h"
