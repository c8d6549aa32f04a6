#pragma once
// The camera contract belongs to the camera controller; the screens reach it from here.

#include "gameplay/IMatchCameraController.h"
