#include "store/UserDefaults.h"
