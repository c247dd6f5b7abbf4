#include "model/CivilDate.h"
