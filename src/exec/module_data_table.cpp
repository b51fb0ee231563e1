/*
 * Defines the observer hook for ModuleData reads, unset at start.
 */
#include "exec/module_data_table.h"

ModuleDataReadObserver ModuleDataReadHook = nullptr;
