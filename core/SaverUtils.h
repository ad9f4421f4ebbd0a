// The small shared helpers in one include: the random source, text and file-name helpers, and
// the always-on-top band.
#pragma once

#include "core/FileNames.h"
#include "core/StrUtils.h"
#include "platform/system/Desktop.h"
#include "platform/system/Random.h"
