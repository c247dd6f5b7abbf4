#include "app/KController.h"
