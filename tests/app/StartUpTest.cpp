// The executable started with bad surroundings: broken recipes, odd folders, no display,
// signals. Each case runs the real binary and reads its exit code and standard error.
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the real executable as a separate process and judges it from outside, by its exit status,
// its standard error and the files it saves. Most cases choose flags and environment, call Start,
// which blocks until the program has ended, and then check `exitCode` and `errors`; a second Start
// replaces the results of the first. The signal case forks the program itself, because it has to
// exchange lines with it while it runs. The written files lie in the fixture's TempFolder, and
// each test gets a new fixture.
class StartUpTest : public ::testing::Test {
protected:
    // Runs `environment quorvane arguments` through the shell; stdin from /dev/null unless
    // the arguments redirect it. Fills `exitCode` and `errors` (standard error).
    void Start(const std::string& arguments, const std::string& environment = "") {
        // The paths stand in single quotes so that blanks in them do not split the shell line.
        const std::string line = fmt::format("{} '{}' {} > '{}' 2> '{}'", environment, QUORVANE_EXECUTABLE, arguments,
                                             (folder.path() / "out.txt").string(), (folder.path() / "err.txt").string());
        const int status = std::system(line.c_str());
        // std::system returns a wait status, so the code has to be unpacked from it. -1 marks an
        // end without a normal exit; real exit codes run from 0 to 255 and cannot be mistaken for
        // it.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        errors = FileBytes(folder.path() / "err.txt");
    }
    // Resource folders searched before the packaged ones, so a file written here replaces
    // the packaged file of the same name.
    std::string OverlayResources() const {
        // The two packaged folders are named again after the overlay, so a file without a
        // replacement is still found.
        return fmt::format("QUORVANE_RESOURCE_DIRS='{}:{}:{}'", (folder.path() / "overlay").string(), QUORVANE_RESOURCES,
                           QUORVANE_BUILD_RESOURCES);
    }
    void Overlay(const std::string& relativePath, const std::string& contents) const {
        const auto path = folder.path() / "overlay" / relativePath;
        // A file stream does not create folders, so "art/tiles.json" needs overlay/art first. The
        // temporary stream closes at the end of its statement, which completes the file before
        // Start runs.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << contents;
    }
    std::string DataDir() const { return "--data-dir '" + (folder.path() / "data").string() + "'"; }

    TempFolder folder;
    int exitCode = -1;
    std::string errors;
};

// The executable under automation over the counter template on `data`, talked to through
// pipes: a command line in, an answer line out, a signal to end it.
struct CounterSession {
    explicit CounterSession(const std::filesystem::path& data) {
        int toGame[2];
        int fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);
            const std::string counter = std::string(QUORVANE_FIXTURES) + "/automation/Counter.prefab.json";
            execl(QUORVANE_EXECUTABLE, QUORVANE_EXECUTABLE, "--headless", "--automation", "--data-dir", data.c_str(),
                  "--scene-template", counter.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        input = toGame[1];
        output = fromGame[0];
    }
    ~CounterSession() { Signal(SIGKILL); }
    bool Send(const std::string& line) const {
        const std::string text = line + "\n";
        return write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    std::string ReadLine() const {
        std::string answer;
        for (char c = 0; c != '\n' && read(output, &c, 1) == 1;) answer += c;
        return answer;
    }
    std::string Exchange(const std::string& line) const { return Send(line) ? ReadLine() : std::string(); }
    // Sends `signal`, waits for the end; the exit status.
    int Signal(int signal) {
        int status = -1;
        if (pid > 0) {
            kill(pid, signal);
            waitpid(pid, &status, 0);
            pid = -1;
        }
        for (int* fd : {&input, &output}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
        return status;
    }

    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

TEST_F(StartUpTest, ABrokenTileRecipeIsNamedAndTheArtPreviewStillStarts) {
    // The text is valid JSON with two wrong entries, a number as `stem` and a number in place of a
    // set. Both must be reported, so checking has to go on after the first fault.
    Overlay("art/tiles.json", R"({"sets": [{"stem": 5}, 7]})");
    Start("--headless --preview-art --frames 2 " + DataDir(), OverlayResources());
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_NE(errors.find("Art preview: art/tiles.json: \"sets[0].stem\" must be a text"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Art preview: art/tiles.json: \"sets[1]\" must be an object"), std::string::npos) << errors;
}

TEST_F(StartUpTest, AHeadlessRunStoppedBySignalSavesThePreferencesAndExitsInOrder) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const auto data = folder.path() / ("data-" + std::to_string(signal));
        CounterSession counter(data);
        // The answer shows the tap is done; the session then waits for the next line.
        const std::string answer = counter.Exchange("{\"cmd\": \"tap\", \"path\": \"Canvas/Panel/Add\"}");
        EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
        const int status = counter.Signal(signal);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_NE(FileBytes(data / "prefs.json").find("\"Taps\": 1"), std::string::npos) << "the tap was saved";
    }
}

// A signal in the middle of a long tick ends it at once; the answer says how many frames
// ran, not how many were asked for.
TEST_F(StartUpTest, ATickCutShortByASignalAnswersTheFramesItRan) {
    CounterSession counter(folder.path() / "data");
    ASSERT_TRUE(counter.Send("{\"cmd\": \"tick\", \"frames\": 1000000}"));
    usleep(300000);
    ::kill(counter.pid, SIGTERM);
    const std::string answer = counter.ReadLine();
    counter.Signal(SIGTERM);
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    ASSERT_TRUE(json.is_object()) << answer;
    EXPECT_LT(json["frames"].get<long long>(), 1000000) << answer;
    EXPECT_EQ(json["frames"], json["frame"]) << "the frames it ran, from the first";
}

TEST_F(StartUpTest, AnEmptyDataFolderNameIsRefusedByTheFlagAndIgnoredLoudlyFromTheEnvironment) {
    Start("--headless --frames 1 --data-dir ''");
    EXPECT_EQ(exitCode, 2);
    EXPECT_NE(errors.find("--data-dir needs a folder name, not an empty text"), std::string::npos) << errors;

    const auto xdg = folder.path() / "xdg";
    // `QUORVANE_DATA_DIR=` sets the variable to an empty text, which differs from leaving it
    // unset. XDG_DATA_HOME keeps the fallback folder inside the test's own.
    Start("--headless --frames 1", "QUORVANE_DATA_DIR= XDG_DATA_HOME='" + xdg.string() + "'");
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_NE(errors.find("QUORVANE_DATA_DIR is set but empty, so it is ignored; the player's data is kept in " +
                          (xdg / "quorvane").string()),
              std::string::npos)
        << errors;
}

TEST_F(StartUpTest, AWindowWithoutARealDisplaySaysSoAndFails) {
    for (const char* driver : {"offscreen", "dummy"}) {
        Start("--frames 1 " + DataDir(), std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=") + driver);
        EXPECT_EQ(exitCode, 1) << driver;
        EXPECT_NE(errors.find("the video driver '" + std::string(driver) + "' has no display"), std::string::npos) << errors;
        EXPECT_NE(errors.find("no window could be opened (is there a display?); run with --headless"), std::string::npos);
    }
}

TEST_F(StartUpTest, AResourceFolderThatDoesNotExistIsReported) {
    const auto missing = folder.path() / "no-such-folder";
    Start("--headless --frames 1 " + DataDir(), fmt::format("QUORVANE_RESOURCE_DIRS='{}:{}:{}'", missing.string(),
                                                             QUORVANE_RESOURCES, QUORVANE_BUILD_RESOURCES));
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_NE(errors.find("The resource folder " + missing.string() + " does not exist"), std::string::npos) << errors;
}

TEST_F(StartUpTest, WithoutASoundDeviceStandardErrorCarriesOnlyTheGamesOwnLines) {
    // An ALSA set-up that knows no device stands for a machine without sound.
    Start("--frames 1 " + DataDir(),
          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null");
    EXPECT_NE(errors.find("[warning] No audio device"), std::string::npos) << errors;
    // The ALSA library can write its own messages to standard error; such a line has neither of
    // the two beginnings and fails here.
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.starts_with("[") || line.starts_with("quorvane: ")) << "not the game's own line: " << line;
    }
}

// The screenshot never replaces the player's store nor writes into a FIFO, and a write cut
// short (here by a file size limit, as a full disk would) fails the run and leaves the old
// picture as it was.
TEST_F(StartUpTest, AScreenshotIsRefusedInTheDataFolderAndOnNonRegularFilesAndAShortWriteFails) {
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    const std::string store = "{\n  \"USER_SAVE\": \"{\\\"level\\\":12}\"\n}\n";
    std::ofstream(data / "prefs.json") << store;
    Start(fmt::format("--headless --frames 3 {} --screenshot '{}'", DataDir(), (data / "prefs.json").string()));
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(errors.find("it is inside the data folder"), std::string::npos) << errors;
    EXPECT_EQ(FileBytes(data / "prefs.json"), store);

    const auto fifo = folder.path() / "shot.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Start(fmt::format("--headless --frames 3 {} --screenshot '{}'", DataDir(), fifo.string()), "timeout 20");
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(errors.find("it exists and is not a regular file"), std::string::npos) << errors;

    const auto shot = folder.path() / "shot.png";
    std::ofstream(shot) << "the old picture";
    // Blocks of 1024 bytes; the ignored signal lets the write fail instead of the process.
    Start(fmt::format("--headless --frames 3 {} --screenshot '{}'", DataDir(), shot.string()),
          "trap '' XFSZ; ulimit -f 16;");
    EXPECT_EQ(exitCode, 1) << errors;
    EXPECT_NE(errors.find("the picture was not written whole"), std::string::npos) << errors;
    EXPECT_EQ(FileBytes(shot), "the old picture");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png.partial"));

    Start(fmt::format("--headless --frames 3 {} --screenshot '{}'", DataDir(), shot.string()));
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_EQ(FileBytes(shot).substr(1, 3), "PNG");
}

// A store that is a FIFO would hang the start and one linked to an endless device would
// fill the memory: both start in seconds with the store in memory only, left as they were.
TEST_F(StartUpTest, AStoreThatIsNotARegularFileNeitherHangsNorIsReplaced) {
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    ASSERT_EQ(::mkfifo((data / "prefs.json").c_str(), 0600), 0);
    Start("--headless --frames 400 " + DataDir(), "timeout 20");
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_NE(errors.find("is not a regular file, so it is left as it is and never written"), std::string::npos) << errors;
    EXPECT_TRUE(std::filesystem::is_fifo(data / "prefs.json"));

    std::filesystem::remove(data / "prefs.json");
    std::filesystem::create_symlink("/dev/zero", data / "prefs.json");
    Start("--headless --frames 400 " + DataDir(), "timeout 20");
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_TRUE(std::filesystem::is_symlink(data / "prefs.json"));
}

}  // namespace
