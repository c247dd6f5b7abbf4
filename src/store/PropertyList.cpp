#include "store/PropertyList.h"
