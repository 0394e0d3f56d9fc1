#include "convert_run.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "common/app_error.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "spotconv/earlier_output.h"
#include "spotconv/output_name.h"
#include "spotconv/write_targets.h"

namespace tarvonel {

namespace {

// Where the checkpoint of an input goes when it has one of its own: beside the file
// it protects, named after it ("20170717 HA6PX.csv" -> "20170717 HA6PX.temp.txt"; a
// merge "2017-07.csv" -> "2017-07.20170717.temp.txt"), so no two runs share one,
// however many run at once, and an input folder that cannot be written stops
// nothing. Inputs of one run never share one: a merge of two days of one name from
// different folders (a/day.zip, b/day.zip) gives the second
// "2017-07.20170717.2.temp.txt". `taken` holds the run's names so far.
std::filesystem::path CheckpointFor(const PlannedInput& plan, const std::optional<std::filesystem::path>& merge,
                                    std::set<std::filesystem::path>& taken) {
    const std::filesystem::path& beside = merge ? *merge : plan.output;
    std::filesystem::path stem = beside.stem();
    // Each part appended on its own: "." + a string trips a false -Wrestrict in GCC 12.
    if (merge) {
        stem += ".";
        stem += plan.input.asPath.stem();
    }
    for (int copy = 1;; ++copy) {
        std::filesystem::path name = stem;
        if (copy > 1) {
            name += ".";
            name += std::to_string(copy);
        }
        name += ".temp.txt";
        if (taken.insert(beside.parent_path() / name).second) return beside.parent_path() / name;
    }
}

// Commits the outputs of each zip (or csv file) as soon as the last of its inputs
// is read, on the thread that read it, so that the disk's waits (the flush, the
// rename, the checkpoint's removal) overlap the reading of the other inputs instead
// of queueing up at the end: a zip is written whole or not at all, so a failed
// input holds back the others of its zip.
class SourceCommits {
public:
    // `fates`: by input, each Written until its source says otherwise.
    SourceCommits(const std::vector<SpotInput>& inputs, std::vector<InputFate>& fates,
                  std::function<void(std::size_t)> commit)
        : inputs_(inputs), fates_(fates), commit_(std::move(commit)), failed_(inputs.size(), 0) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            Source& source = sources_[inputs[i].file];
            source.inputs.push_back(i);
            ++source.unread;
        }
    }

    // Input `i` is read, whole or not; once all of its zip is, writes their fates
    // and commits them.
    void Read(std::size_t i, bool whole) {
        const Source* source = nullptr;
        {
            const std::lock_guard lock(guard_);
            failed_[i] = !whole;
            Source& mine = sources_.at(inputs_[i].file);
            if (--mine.unread != 0) return;
            source = &mine;
        }
        // Every input of the source is read: no other thread touches them now.
        const bool anyFailed = std::any_of(source->inputs.begin(), source->inputs.end(),
                                           [&](std::size_t j) { return failed_[j] != 0; });
        for (const std::size_t j : source->inputs) {
            if (failed_[j]) {
                fates_[j] = InputFate::Failed;
            } else if (anyFailed) {
                fates_[j] = InputFate::HeldBack;
            } else {
                commit_(j);
            }
        }
    }

private:
    struct Source {
        std::vector<std::size_t> inputs;  // in the inputs' order
        std::size_t unread = 0;           // under guard_
    };

    const std::vector<SpotInput>& inputs_;
    std::vector<InputFate>& fates_;
    std::function<void(std::size_t)> commit_;
    std::mutex guard_;
    std::map<std::filesystem::path, Source> sources_;  // by the file an input comes from
    std::vector<char> failed_;  // by input; each written once, before its source's count falls
};

}  // namespace

std::string HeldBackLine(const std::filesystem::path& output) {
    return "Held back: " + PathText(output.filename()) + ", since another member of the zip failed";
}

ConvertPlan PlanConversion(const ConvertRequest& request) {
    ConvertPlan plan;
    std::map<std::filesystem::path, std::string> outputOwners;
    std::set<std::filesystem::path> checkpoints;
    for (const std::filesystem::path& path : request.files) {
        std::vector<PlannedInput> planned;
        std::vector<std::string> skipped;
        try {
            const std::vector<SpotInput> inputs = WithoutEarlierOutputs(
                ExpandSpotInput(path), {request.call}, [&](const std::string& line) { skipped.push_back(line); });
            for (const SpotInput& input : inputs) {
                planned.push_back(PlannedInput{input, OutputFileName(input.asPath, request.call, request.side), {}});
                PlannedInput& plannedInput = planned.back();
                plannedInput.checkpoint = request.checkpoint ? *request.checkpoint
                                                             : CheckpointFor(plannedInput, request.merge, checkpoints);
                // Members whose names differ only where the name rule writes "_"
                // ("a:b.csv" and "a_b.csv") would write one output twice too.
                const auto [owner, fresh] = outputOwners.emplace(plannedInput.output, input.Name());
                if (!fresh) {
                    const std::string message = "it gives the same output name, \"" +
                                                PathText(plannedInput.output.filename()) + "\", as " + owner->second;
                    for (const PlannedInput& earlier : planned) {
                        if (&earlier != &plannedInput) outputOwners.erase(earlier.output);
                    }
                    plan.errors.push_back(PlanError{PathText(path), message, input.Name() + ": " + message});
                    planned.clear();
                    break;
                }
            }
        } catch (const AppError& e) {
            for (const PlannedInput& earlier : planned) outputOwners.erase(earlier.output);
            plan.errors.push_back(PlanError{PathText(path), e.what(), e.what()});
            continue;
        }
        for (std::string& line : skipped) plan.skipped.push_back(std::move(line));
        for (PlannedInput& plannedInput : planned) plan.inputs.push_back(std::move(plannedInput));
    }
    return plan;
}

ConvertResult RunConversion(const ConvertRequest& request, const ConvertPlan& plan, RoadSetup setup,
                            const ConvertSinkMaker& makeSink) {
    const std::optional<std::filesystem::path>& merge = request.merge;
    std::vector<SpotInput> inputs;
    std::vector<std::filesystem::path> targets;
    if (merge) targets.push_back(*merge);
    if (request.checkpoint) targets.push_back(*request.checkpoint);
    for (const PlannedInput& planned : plan.inputs) {
        inputs.push_back(planned.input);
        if (!merge) targets.push_back(planned.output);
        if (!request.checkpoint) targets.push_back(planned.checkpoint);
    }
    CheckWriteTargets(inputs, targets, request.dataFolder);

    // Each input's lines stream to a file of their own: its output, or its part of
    // the merge, which is joined in the order given once every input is read.
    std::vector<std::optional<ReplacingFile>> files(inputs.size());
    std::vector<std::shared_ptr<CheckpointFile>> checkpoints(inputs.size());
    const auto shared =
        request.checkpoint ? std::make_shared<CheckpointFile>(*request.checkpoint) : std::shared_ptr<CheckpointFile>();
    setup.query = SpotQuery{request.side, {request.call}, false};
    setup.refGrid = request.refGrid;
    setup.dataFolder = request.dataFolder;
    setup.jobs = request.jobs;
    setup.skimList = request.skimList;
    ConvertResult result;
    result.fates.assign(inputs.size(), InputFate::Written);
    auto done = [&](std::size_t i) {
        if (checkpoints[i] && checkpoints[i] != shared) checkpoints[i]->Remove();
        checkpoints[i].reset();
    };
    std::vector<std::optional<std::string>> commitErrors(inputs.size());  // by input, until the run ends
    SourceCommits commits(inputs, result.fates, [&](std::size_t i) {
        try {
            files[i]->Commit();
            done(i);
        } catch (const std::exception& e) {
            commitErrors[i] = e.what();
        }
    });
    if (!merge) {
        setup.inputRead = [&](std::size_t i, const InputOutcome& outcome) {
            commits.Read(i, outcome.error.empty());
        };
    }
    result.road = ReadSpots(inputs, setup, [&](std::size_t i, const SpotInput&) {
        checkpoints[i] = shared ? shared : std::make_shared<CheckpointFile>(plan.inputs[i].checkpoint);
        files[i].emplace(merge ? *merge : plan.inputs[i].output);
        return makeSink(i, *files[i], checkpoints[i]);
    });

    if (merge) {
        // Only a merge of every input takes the earlier file's place.
        std::size_t notRead = plan.errors.size();
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (result.road.outcomes[i].error.empty()) continue;
            result.fates[i] = InputFate::Failed;
            ++notRead;
        }
        if (notRead > 0) {
            result.commitErrors.emplace_back(PathText(*merge), "not written, since " +
                                                                   Counted(notRead, "input", "inputs") + " failed");
        } else {
            try {
                ReplacingFile joined(*merge);
                for (std::optional<ReplacingFile>& part : files) {
                    CopyFileInto(part->TempPath(), joined);
                    part.reset();
                }
                joined.Commit();
                for (std::size_t i = 0; i < inputs.size(); ++i) done(i);
            } catch (const AppError& e) {
                result.commitErrors.emplace_back(PathText(*merge), e.what());
            }
        }
        return result;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!commitErrors[i]) continue;
        result.commitErrors.emplace_back(inputs[i].Name(), *commitErrors[i]);
        result.fates[i] = InputFate::Failed;  // read, but its output could not be written
    }
    return result;
}

}  // namespace tarvonel
