#include <gtest/gtest.h>
#include "editors/userinterface/UserInterfaceTables.h"
