#include "store/typedstream/TypedStream.h"
