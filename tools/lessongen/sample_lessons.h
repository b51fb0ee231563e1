#pragma once
// The sample lessons on the route LSXA to LSXB: the first flight, the quiz
// it jumps to, a lesson that uses every event kind, and one that shows every
// highlight style.
#include <string>
#include <vector>

struct SampleLesson {
  std::string name;   // file name in data/lessons
  std::string bytes;  // the lesson file
};

// Builds the sample lessons; false when the lesson heap gives out.
bool BuildSampleLessons(std::vector<SampleLesson>* lessons);
