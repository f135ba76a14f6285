// What a killed process leaves behind is in the system's cache whether or not it flushed it:
// only a power cut tells the two apart, and no test here cuts the power. The helper programs
// therefore do not wait for the disk (it would make the crash test ten times slower); the
// steps after each flush are still steps and are still killed at.
extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }
