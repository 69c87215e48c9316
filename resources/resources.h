// The program's resources as one table, for the application object.
#pragma once

#include "platform/core/resource_types.h"

const platform::ResourceTable& ProgramResources();
