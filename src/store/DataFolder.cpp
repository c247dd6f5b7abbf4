#include "store/DataFolder.h"
