#include "calc/NumberUtility.h"
