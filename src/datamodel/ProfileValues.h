#pragma once
// The encoding values of the output profiles as a project file carries them:
// for each profile group, the values of its chosen profile that differ from
// the profile file's defaults. Opening a project first sets every profile
// back to its defaults, so the values belong to the project that was opened.
//
// In the project file (see docs/project-format.md):
//   <outputProfiles>
//     <profile group="MP4" name="mp4_720p"> <param entry="119" value="4000"/> </profile>
//   </outputProfiles>

#include <pugixml.hpp>

class CAVOutputProfileManager;

// Appends <outputProfiles> to project when some value differs from its default.
void WriteProfileValues(pugi::xml_node project, const CAVOutputProfileManager& manager);
// Resets every profile of the manager, then takes the values of project's
// <outputProfiles>. Unknown groups, profiles and entries are ignored; a value
// longer than its parameter's limit is trimmed and cut to it.
void ReadProfileValues(pugi::xml_node project, CAVOutputProfileManager& manager);
