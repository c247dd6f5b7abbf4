#include "store/Resources.h"
