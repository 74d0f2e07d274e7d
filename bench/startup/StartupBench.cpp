// The start-up bench: the app, from its launch to its first screen's first frame and to its
// quit, paired run by run with a bare Qt program that opens the same window and draws one
// picture (BareQtStartup). Each pair runs both programs back to back, in alternating order;
// the figures are medians over the pairs. See bench/README.md.
//
//   StartupBench [--pairs=N] [--device=NAME] [--app=PATH] [--steps] [--instructions]
//
// --app runs another build of the app (another tree's src/app/quavix) against this bare program.
// --steps also lists every step of the breakdown (the app's --startup-report) with its medians.
// --instructions also counts each program's instructions once under callgrind (slow; needs
// valgrind). With strace at hand, one more run lists the files the app's start opens more than
// once (its assets, fonts and font table). The bench fails (exit 1) when a run fails, when the
// app maps a codec library at its first screen or when its start reads a file twice.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What one launch gives back: the time, processor use and exit status seen from outside, and the
// figures the program printed about itself. An empty summary means that no summary line was read,
// which main and readTwice take as a start that was not reported.
struct Run {
    bool ok = false;
    double quitMs = 0;
    double cpuMs = 0;  // user and system time
    std::map<std::string, std::string> summary;
    // The breakdown's steps: name, ms from the launch and processor ms since the step before.
    std::vector<std::pair<std::string, std::pair<double, double>>> steps;
    std::string output;

    double figure(const std::string& key) const {
        auto it = summary.find(key);
        // A missing figure is -1, which keeps it apart from a reported 0.
        return it == summary.end() ? -1 : std::atof(it->second.c_str());
    }
};

// Runs program with arguments, its output captured, timed from just before its exec.
Run launch(const std::string& program, const std::vector<std::string>& arguments, const std::string& wrapper = {}) {
    // Returned as it stands when the pipe or the fork fails: ok is false and the summary is empty.
    Run run;
    int out[2];
    if (::pipe(out) != 0) return run;
    std::vector<std::string> argv;
    // The wrapper's words go in front, so execvp starts the wrapper and the program becomes its
    // argument. The split is on white space and quotes have no meaning, so no word of a wrapper
    // can hold a space.
    if (!wrapper.empty()) {
        std::istringstream words(wrapper);
        for (std::string w; words >> w;) argv.push_back(w);
    }
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    // These pointers lead into the strings of argv, which must not change from here until the
    // exec; execvp also needs the closing null.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    // Taken before the fork, so quitMs includes creating the process, while the launch time passed
    // to the child is read just before its exec.
    const long long startNs = steadyNs();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QX_LAUNCH_TIME_NS", std::to_string(steadyNs()).c_str(), 1);
        ::execvp(raw[0], raw.data());
        // Reached only when the exec failed. _Exit leaves without flushing the stdio buffers
        // copied from the parent, which would otherwise be printed twice.
        std::_Exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return run;
    }
    char buffer[65536];
    // Reads to the end before waiting: a child that fills the pipe would block, and waiting for it
    // first would never return. The end comes when the last holder of the write end closes it,
    // which is why the parent has closed its own copy.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // Read after wait4, so the time includes the teardown of the process.
    run.quitMs = static_cast<double>(steadyNs() - startNs) / 1e6;
    // Seconds and microseconds both become milliseconds: 1 s and 250000 us give 1250. The usage
    // also takes in descendants that the child itself has waited for.
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // A death by signal counts as a failure, as does a non-zero exit code.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;

    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Standard output and error arrive mixed, so only lines with this exact prefix of 10
        // characters are parsed; the rest stays in output for error messages.
        if (line.rfind("[startup] ", 0) != 0) continue;
        const std::string body = line.substr(10);
        if (body.rfind("summary ", 0) == 0) {
            // Pairs are split at white space, so a value cannot hold a space: "loader_ms=12.50" is
            // stored as loader_ms and "12.50", and a word without an equals sign is dropped.
            std::istringstream pairs(body.substr(8));
            for (std::string kv; pairs >> kv;) {
                const auto eq = kv.find('=');
                if (eq != std::string::npos) run.summary[kv.substr(0, eq)] = kv.substr(eq + 1);
            }
            continue;
        }
        // "12.34 +1.23 (0.45) name"
        double at = 0, delta = 0, cpu = 0;
        // %n is not counted in the result of sscanf, so 3 means the three numbers were read, and a
        // non-zero used shows that the closing bracket matched too. In the example above used
        // becomes 19, where the name begins.
        int used = 0;
        if (std::sscanf(body.c_str(), "%lf +%lf (%lf) %n", &at, &delta, &cpu, &used) == 3 && used > 0)
            run.steps.push_back({body.substr(static_cast<std::size_t>(used)), {at, cpu}});
    }
    return run;
}

// Takes its values by copy because it sorts them; the callers' vectors must keep their run order
// for the ratios by pair. No values give 0.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Interpolates between neighbours: for 10, 20, 30, 40 and q = 0.25 the position is 0.75, so
    // the result is 10 + 10 * 0.75 = 17.5. The limit on hi covers q = 1 and a single value.
    const double at = q * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

double median(const std::vector<double>& v) { return quantile(v, 0.5); }

// A closed port on the loopback interface: the game server's requests fail at once, the same
// way in every run (no name lookup, no network).
int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets bind choose a free one; getsockname then tells which. The
    // socket never listens and is closed again, so a connection to that port is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // The fallback when the socket, the bind or the query fails.
    int port = 9;
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0) ::close(s);
    return port;
}

// Instructions to quit under callgrind: the main thread's and every thread's.
struct Instructions {
    long long main = 0;
    long long all = 0;
};

std::optional<Instructions> instructions(const std::string& program, const std::vector<std::string>& arguments) {
    // The process id keeps benches that run at the same time in separate folders.
    const auto dir = std::filesystem::temp_directory_path() / ("qx-startup-callgrind-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "cg").string();
    // The result of the launch is not looked at: whether callgrind ran is judged by the summary
    // lines found in its files.
    launch(program, arguments, "valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file=" + out);
    Instructions counted;
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("summary: ", 0) != 0) continue;
            // Skips the 9 characters of "summary: " and reads the number that follows.
            const long long n = std::atoll(line.c_str() + 9);
            counted.all += n;
            // With separate threads callgrind writes one file per thread and ends its name with
            // the thread's number; 01 is the main thread.
            if (entry.path().filename().string().ends_with("-01")) counted.main = n;
            any = true;
            break;
        }
    }
    std::filesystem::remove_all(dir);
    if (!any) return std::nullopt;
    return counted;
}

// The files of the app's start that it opens more than once: assets, fonts and the font table.
std::optional<std::vector<std::string>> readTwice(const std::string& program, const std::vector<std::string>& arguments) {
    const auto trace = std::filesystem::temp_directory_path() / ("qx-startup-strace-" + std::to_string(::getpid()));
    // The trace goes to its own file, so the app's output can still be parsed; -f follows its
    // threads and child processes as well.
    const Run run = launch(program, arguments, "strace -f -qq -e trace=openat -o " + trace.string());
    std::ifstream in(trace);
    // No value means that the check could not be made, which main reports differently from an
    // empty list, where nothing was opened twice.
    if (run.summary.empty() || !in) return std::nullopt;
    std::map<std::string, int> opened;
    for (std::string line; std::getline(in, line);) {
        // The path is the text between the first two quotes: openat(AT_FDCWD, "/a/b.ttf",
        // O_RDONLY) = 5 gives /a/b.ttf. Failed opens, which end in "= -1", do not count.
        const auto open = line.find('"'), close = line.find('"', open + 1);
        if (open == std::string::npos || close == std::string::npos || line.find("= -1") != std::string::npos) continue;
        const std::string path = line.substr(open + 1, close - open - 1);
        const bool watched = path.rfind(QX_ASSETS_DIR, 0) == 0 || path.ends_with(".ttf") || path.ends_with(".otf");
        // Listing a folder opens it too, so directories are left out.
        if (watched && !std::filesystem::is_directory(path)) ++opened[path];
    }
    std::filesystem::remove(trace);
    std::vector<std::string> twice;
    for (const auto& [path, count] : opened)
        if (count > 1) twice.push_back(path + " (" + std::to_string(count) + " times)");
    return twice;
}

// Accepts only the form with an equals sign, and the first match wins: "--pairs=5" gives "5",
// while "--pairs 5" gives the fallback.
std::string option(int argc, char** argv, const std::string& name, const std::string& fallback) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return argv[i] + prefix.size();
    return fallback;
}

bool flag(int argc, char** argv, const std::string& name) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == "--" + name) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi turns text that is no number into 0, which is raised to 1 here, so the series below are
    // never empty.
    const int pairs = std::max(1, std::atoi(option(argc, argv, "pairs", "20").c_str()));
    const std::string device = option(argc, argv, "device", "iphone");
    const std::string app = option(argc, argv, "app", QX_APP), bare = QX_BARE_APP;

    // One storage folder for every run, made by a first run that is not counted: the runs are
    // the starts of a player who has opened the app before and has not signed in.
    const std::filesystem::path storage = std::filesystem::temp_directory_path() /
                                          ("qx-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(storage);
    const std::vector<std::string> appArguments = {
        "--headless", "--device=" + device, "--storage=" + storage.string(),
        "--server-url=https://127.0.0.1:" + std::to_string(closedPort()) + "/", "--startup-report",
        "--quit-at-first-screen"};
    const std::vector<std::string> bareArguments;

    // Each program is run once uncounted before the pairs, so the first pair does not carry the
    // cost of files that are not yet in the system's cache.
    launch(bare, bareArguments);
    const Run first = launch(app, appArguments);
    // Without a summary there is nothing to compare, so the bench stops here and shows what the
    // app printed.
    if (first.summary.empty()) {
        std::fprintf(stderr, "the app did not report its start:\n%s\n", first.output.c_str());
        return 1;
    }

    std::vector<Run> apps, bares;
    for (int i = 0; i < pairs; ++i) {
        // Pair 0 starts with the bare program, pair 1 with the app, so neither always profits from
        // running second. Both vectors grow by one per pair: the same index in each means the same
        // pair.
        if (i % 2 == 0) {
            bares.push_back(launch(bare, bareArguments));
            apps.push_back(launch(app, appArguments));
        } else {
            apps.push_back(launch(app, appArguments));
            bares.push_back(launch(bare, bareArguments));
        }
        std::fprintf(stderr, "\rpair %d of %d", i + 1, pairs);
    }
    std::fprintf(stderr, "\n");

    int failures = 0;
    // Keeps the order of the runs, which the ratios by pair depend on.
    auto series = [](const std::vector<Run>& runs, auto get) {
        std::vector<double> v;
        for (const auto& r : runs) v.push_back(get(r));
        return v;
    };
    struct Row {
        const char* name;
        std::vector<double> app, bare;
    };
    // The bare program has a single screen, so its first frame also stands against the app's first
    // screen in the second row.
    const std::vector<Row> rows = {
        {"start to first frame (ms)", series(apps, [](const Run& r) { return r.figure("first_frame_ms"); }),
         series(bares, [](const Run& r) { return r.figure("first_frame_ms"); })},
        {"start to first screen's first frame (ms)",
         series(apps, [](const Run& r) { return r.figure("first_screen_frame_ms"); }),
         series(bares, [](const Run& r) { return r.figure("first_frame_ms"); })},
        {"start to quit (ms)", series(apps, [](const Run& r) { return r.quitMs; }),
         series(bares, [](const Run& r) { return r.quitMs; })},
        {"processor time to quit, every thread (ms)", series(apps, [](const Run& r) { return r.cpuMs; }),
         series(bares, [](const Run& r) { return r.cpuMs; })},
        {"loader and static initialisers (ms)", series(apps, [](const Run& r) { return r.figure("loader_ms"); }),
         series(bares, [](const Run& r) { return r.figure("loader_ms"); })},
        {"private memory at the first frame (MiB)",
         series(apps, [](const Run& r) { return r.figure("private_kib") / 1024; }),
         series(bares, [](const Run& r) { return r.figure("private_kib") / 1024; })},
        {"libraries mapped", series(apps, [](const Run& r) { return r.figure("libraries"); }),
         series(bares, [](const Run& r) { return r.figure("libraries"); })},
    };

    std::printf("%d pairs, device %s, first screen %s\n\n", pairs, device.c_str(),
                first.summary.count("first_screen") ? first.summary.at("first_screen").c_str() : "-");
    std::printf("| figure | app median (p25-p75) | bare Qt median (p25-p75) | app / bare (median of pairs) |\n");
    std::printf("| --- | ---: | ---: | ---: |\n");
    for (const auto& row : rows) {
        std::printf("| %s | %.1f (%.1f-%.1f) |", row.name, median(row.app), quantile(row.app, 0.25), quantile(row.app, 0.75));
        if (row.bare.empty()) {
            std::printf(" | |\n");
            continue;
        }
        // The median of the ratios, not the ratio of the medians: pairs of 200/100, 300/200 and
        // 330/100 give 2, 1.5 and 3.3, so 2.00, where the medians 300 and 100 would give 3. Pairs
        // whose bare figure is 0 or missing (-1) are left out.
        std::vector<double> ratios;
        for (std::size_t i = 0; i < row.app.size() && i < row.bare.size(); ++i)
            if (row.bare[i] > 0) ratios.push_back(row.app[i] / row.bare[i]);
        std::printf(" %.1f (%.1f-%.1f) | %.2f |\n", median(row.bare), quantile(row.bare, 0.25), quantile(row.bare, 0.75),
                    median(ratios));
    }

    // The breakdown by phase of the start: the processor time of its steps (each step's time since
    // the one before) and when its last step came, medians over the runs.
    auto phaseOf = [](const std::string& step) -> int {
        // The numbers returned are indexes into phases below, so both must change together. The
        // names have to match the app's report; a step that fits no test lands in the last phase.
        if (step == "entry") return 0;
        if (step == "Qt application" || step == "window") return 1;
        if (step.rfind("preloader: ", 0) == 0) return 2;
        if (step == "first frame drawn") return 3;
        if (step.rfind("Main: ", 0) == 0 || step.rfind("Game: ", 0) == 0) return 4;
        if (step.rfind("first screen shown", 0) == 0) return 5;
        return 6;
    };
    const char* phases[] = {"loader and static initialisers (to the entry)", "Qt application and window",
                           "preloader: splash picture, early requests, main module", "first frame (the splash)",
                           "main module and game construction", "first screen shown (after the server's answer)",
                           "first screen's first frame"};
    std::vector<std::vector<double>> phaseCpu(7), phaseEnd(7);
    for (const auto& r : apps) {
        // Within a run a phase's processor times add up, while its end is the latest of its steps.
        // A phase without steps adds 0 to both, so every phase gets one value per run.
        std::vector<double> cpu(7, 0), end(7, 0);
        for (const auto& [name, figures] : r.steps) {
            const int phase = phaseOf(name);
            cpu[phase] += figures.second;
            end[phase] = std::max(end[phase], figures.first);
        }
        for (int i = 0; i < 7; ++i) {
            phaseCpu[i].push_back(cpu[i]);
            phaseEnd[i].push_back(end[i]);
        }
    }
    std::printf("\n| phase of the start | loop thread's processor ms | last step at ms from the launch |\n"
                "| --- | ---: | ---: |\n");
    for (int i = 0; i < 7; ++i) std::printf("| %s | %.1f | %.1f |\n", phases[i], median(phaseCpu[i]), median(phaseEnd[i]));

    if (flag(argc, argv, "steps")) {
        // Samples are gathered by step name, so a step that some runs lack has a median over fewer
        // values, and one that comes twice in a run adds two.
        std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> steps;
        std::vector<std::string> order;
        for (const auto& r : apps)
            for (const auto& [name, figures] : r.steps) {
                if (!steps.count(name)) order.push_back(name);
                steps[name].first.push_back(figures.first);
                steps[name].second.push_back(figures.second);
            }
        // Sorted by the median time at which a step came; steps that tie keep the order in which
        // they were first seen.
        std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
            return median(steps[a].first) < median(steps[b].first);
        });
        std::printf("\n| step | ms from the launch | processor ms since the step before |\n| --- | ---: | ---: |\n");
        for (const auto& name : order)
            std::printf("| %s | %.2f | %.2f |\n", name.c_str(), median(steps[name].first), median(steps[name].second));
    }

    for (const auto& r : apps) {
        if (!r.ok) ++failures;
        // A run without this figure gives -1, so it counts as a failure too.
        if (r.figure("codec_libraries") != 0) {
            ++failures;
            std::printf("\nFAIL: %.0f codec libraries mapped at the first screen (see --startup-report)\n",
                        r.figure("codec_libraries"));
            break;
        }
    }

    if (flag(argc, argv, "instructions")) {
        const auto a = instructions(app, appArguments);
        const auto b = instructions(bare, bareArguments);
        // Both counts are needed for the ratio; if either is lacking, only the message is printed
        // and the exit code stays as it is.
        if (a && b)
            std::printf("\ninstructions to quit (callgrind): main thread app %.1f million, bare Qt %.1f million (%.2f); "
                        "every thread app %.1f million, bare Qt %.1f million\n",
                        a->main / 1e6, b->main / 1e6, static_cast<double>(a->main) / static_cast<double>(b->main),
                        a->all / 1e6, b->all / 1e6);
        else
            std::printf("\ninstructions: callgrind did not run\n");
    }
    if (const auto twice = readTwice(app, appArguments)) {
        std::printf("\nfiles read more than once at the start: %s\n", twice->empty() ? "none" : "");
        for (const auto& path : *twice) std::printf("  %s\n", path.c_str());
        // Each file opened more than once adds one failure, but a check that could not run adds
        // none.
        failures += static_cast<int>(twice->size());
    } else {
        std::printf("\nfiles read more than once: not checked (strace did not run)\n");
    }
    // Removed only now, because the callgrind and strace runs above use the same arguments and so
    // the same storage.
    std::filesystem::remove_all(storage);
    // Serves the message alone; the exit code depends on failures.
    int crashed = 0;
    for (const auto& r : apps) crashed += !r.ok;
    if (crashed) std::printf("\n%d of %d app runs did not end cleanly (their quit is counted as it came)\n", crashed, pairs);
    if (failures) std::printf("\n%d failures\n", failures);
    return failures ? 1 : 0;
}
