// The drawing's options now live in the core; this header goes once every
// file of src/render includes core/map_options.h itself.
#pragma once

#include "core/map_options.h"
