// The headers of the test programs: those of the libraries and GoogleTest's.
#pragma once

#include "TrambelPch.h"
#include <gtest/gtest.h>
