#include "model/SortData.h"
