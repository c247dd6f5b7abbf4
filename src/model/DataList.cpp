#include "model/DataList.h"
