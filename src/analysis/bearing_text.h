// The bearing texts now live in the core; this header goes once every file
// includes core/bearing_text.h itself.
#pragma once

#include "core/bearing_text.h"
