#include "model/PaymentData.h"
