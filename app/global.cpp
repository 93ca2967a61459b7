/*
 * Defines the one object behind the extern declaration in the header.
 */
#include "app/global.h"

Global GLOBAL;
