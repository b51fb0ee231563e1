// Reference pictures drawn from committed scripts: each script NAME.txt of a
// fixture folder runs on a fresh picture rig, and a display unit's picture is
// compared with the committed NAME.png.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "deu_picture_rig.h"
#include "support/pixel_compare.h"

// The fixture folder under tests/fixtures, ending in '/'.
std::string PictureFixtures(const std::string& folder);

// Runs each script `folder`NAME.txt on a fresh rig and hands the rig and NAME
// to `check`; a fatal failure in `check` stops the list.
void ForEachScriptedPicture(const std::string& folder, std::initializer_list<const char*> names,
                            const std::function<void(DeuPictureRig&, const std::string&)>& check);

// Compares unit `unit`'s picture after each script with `folder`NAME.png under
// the name `prefix`NAME; `before`, when given, checks the rig first.
void ExpectScriptedPictures(const std::string& folder, std::initializer_list<const char*> names, int unit,
                            const std::string& prefix, PixelTolerance tolerance = {},
                            const std::function<void(DeuPictureRig&)>& before = {});
