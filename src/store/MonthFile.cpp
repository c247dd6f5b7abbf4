#include "store/MonthFile.h"
