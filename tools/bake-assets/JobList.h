// JobList: the independent pieces of work of one bake (paint and save one file each), run
// on all cores so that baking stays quick enough to run on every build. Jobs share nothing
// but the log, and each writes only its own file, so the output does not depend on the
// order in which they finish.
#pragma once

#include <functional>
#include <utility>
#include <vector>

class JobList {
public:
    using Job = std::function<bool()>;

    void Add(Job job) { jobs.push_back(std::move(job)); }
    // Runs every job, on up to `threads` threads; true when all succeeded.
    bool RunAll(unsigned threads);

private:
    std::vector<Job> jobs;
};
