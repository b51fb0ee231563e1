#pragma once
// Engine records as the unit would prepare them in flight, for the engine
// formats' pictures and tests: nothing in the running trainer feeds most
// engine values, so the pictures start from these.
#include <string>

#include "deu/common/engine_inputs.h"

// Both engines climbing, with the secondary rows shown and one steady alert.
Engine1Inputs EngineSample1();
// The engine page (page 2) with a few exceedances, or the systems page
// (page 3) with the wheel block and the scales shown.
Engine2Inputs EngineSample2(int page);
// The record a picture name stands for: "engine1", "engine-page",
// "systems-page" or "blank"; false for another name.
bool EngineSampleFor(const std::string& name, Engine1Inputs* one, Engine2Inputs* two, bool* second);
