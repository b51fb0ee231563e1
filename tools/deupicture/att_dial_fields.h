#pragma once
// The attitude-dial format's input block fields a picture script may set
// ("att.pitch 10", "att.pitch.ssm 1", "att.modeText2 VOR/LOC").
#include <functional>
#include <string>

#include "deu/formats/att_dial/att_dial_block.h"

using AttDialSetter = std::function<void(AttDialBlock&)>;

// The setter of a numeric field (its status 3 with it) or of a status; empty for a name the block lacks.
AttDialSetter AttDialNumberSetter(const std::string& name, double value);
// The setter of a text field; empty for a name the block lacks.
AttDialSetter AttDialTextSetter(const std::string& name, const std::string& value);
bool AttDialIsTextField(const std::string& name);
std::string AttDialFieldNames();
