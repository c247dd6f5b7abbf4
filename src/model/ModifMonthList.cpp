#include "model/ModifMonthList.h"
