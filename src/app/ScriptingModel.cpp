#include "app/ScriptingModel.h"
