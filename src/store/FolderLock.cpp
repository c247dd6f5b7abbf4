#include "store/FolderLock.h"
