#include "model/ApplicationDelegate.h"
