// One QApplication for the whole test run, offscreen unless a display was asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class QtProstredi : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char nazev_[24] = "installer_tisk_tests";
    char* argv_[2] = {nazev_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] auto* const registrace = ::testing::AddGlobalTestEnvironment(new QtProstredi);

}  // namespace
