#include "cli/Password.h"
