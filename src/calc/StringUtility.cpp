#include "calc/StringUtility.h"
