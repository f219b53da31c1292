#include "support/ControllerStandIns.h"
