/*
 * Defines the single shared record, its tables null at first.
 */
#include "lib/performance_model.h"

PerformanceModelRecord PerformanceModelGlobals;
