#include "tools/tablegen/tablegen.h"
