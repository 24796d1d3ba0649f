// DOS handles and files of the simulated PC: the standard devices on
// handles 0 to 4 and an in-memory disk of named files and directories.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>

#include "platform/dos.h"
#include "platform/sim/internal.h"

namespace sim {
namespace {

constexpr uint8_t kAttrReadOnly = 0x01;

// IOCTL 4400h device information words, as DOS reports them.
constexpr uint16_t kConsoleInfo = 0x80D3;  // CON: stdin, stdout, special, not EOF
constexpr uint16_t kAuxInfo = 0x80C0;
constexpr uint16_t kPrinterInfo = 0xA8C0;  // PRN
constexpr uint16_t kFileOnDriveC = 0x0002;  // a file: bits 0-5 hold the drive

bool IsRoot(const std::string& name) { return name.size() == 3; }

// Appends one part of a name to FULL in the form DOS stores it: upper case,
// the base cut to eight characters and the extension to three.  False for
// a part DOS refuses.
bool AppendNormalPart(std::string& full, std::string_view part) {
  if (part.find_first_of("?*") != std::string_view::npos) return false;
  size_t dot = part.find('.');
  std::string_view base = part.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : part.substr(dot + 1);
  if (base.empty() || extension.find('.') != std::string_view::npos) return false;
  if (!IsRoot(full)) full += '\\';
  for (char c : base.substr(0, 8)) full += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!extension.empty()) {
    full += '.';
    for (char c : extension.substr(0, 3)) full += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return true;
}

std::string ParentOf(const std::string& name) {
  size_t slash = name.rfind('\\');
  return slash == 2 ? name.substr(0, 3) : name.substr(0, slash);
}

bool IsDirectory(const std::string& name) {
  if (IsRoot(name)) return true;
  auto found = M().files.find(name);
  return found != M().files.end() && (found->second.attributes & dos::kAttrDirectory);
}

void MakeDirectories(const std::string& name) {
  if (IsRoot(name) || M().files.count(name)) return;
  MakeDirectories(ParentOf(name));
  M().files[name] = FileEntry{"", dos::kAttrDirectory, PackedTime(), PackedDate()};
}

std::string Required(std::string_view name) {
  std::optional<std::string> full = ResolveName(name);
  if (!full || IsRoot(*full)) throw std::invalid_argument("not a DOS file name: " + std::string(name));
  return *full;
}

Handle* OpenHandle(uint16_t handle) {
  if (handle >= kHandleCount || M().handles[handle].kind == HandleKind::Closed) return nullptr;
  return &M().handles[handle];
}

// A read, write or seek of a file, counted: whether it is the one that fails.
bool FileCallFails(const Handle& open) {
  if (open.kind != HandleKind::File) return false;
  Machine& m = M();
  return ++m.fileCalls == m.failingFileCall;
}

int16_t FreeHandle() {
  for (uint16_t i = 0; i < kHandleCount; ++i)
    if (M().handles[i].kind == HandleKind::Closed) return static_cast<int16_t>(i);
  return -1;  // error 4: too many open files
}

}  // namespace

std::optional<std::string> ResolveName(std::string_view name) {
  const std::string& current = M().currentDirectory;
  char drive = current[0];
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name.remove_prefix(2);
  }
  bool absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
  if (absolute) name.remove_prefix(1);
  // Only the current drive has a current directory other than its root.
  std::string full = !absolute && drive == current[0] ? current : std::string{drive, ':', '\\'};
  // The parts go onto the name one by one; ".." takes the last one off.
  for (size_t start = 0; !name.empty() && start <= name.size();) {
    size_t end = std::min(name.find_first_of("\\/", start), name.size());
    std::string_view part = name.substr(start, end - start);
    start = end + 1;
    if (part == ".") continue;
    if (part == "..") {
      if (IsRoot(full)) return std::nullopt;
      full.resize(std::max<size_t>(full.rfind('\\'), 3));
    } else if (!AppendNormalPart(full, part)) {
      return std::nullopt;
    }
  }
  return full;
}

void AddFile(std::string_view name, std::string_view data, uint8_t attributes) {
  std::string full = Required(name);
  MakeDirectories(ParentOf(full));
  M().files[full] = FileEntry{std::string(data), attributes, PackedTime(), PackedDate()};
}

void AddDirectory(std::string_view name, uint8_t attributes) {
  std::string full = Required(name);
  MakeDirectories(ParentOf(full));
  M().files[full] = FileEntry{"", static_cast<uint8_t>(attributes | dos::kAttrDirectory), PackedTime(),
                              PackedDate()};
}

std::optional<std::string> FileContents(std::string_view name) {
  std::optional<std::string> full = ResolveName(name);
  if (!full) return std::nullopt;
  auto found = M().files.find(*full);
  if (found == M().files.end() || (found->second.attributes & dos::kAttrDirectory)) return std::nullopt;
  return found->second.data;
}

void SetCurrentDirectory(std::string_view name) {
  std::optional<std::string> full = ResolveName(name);
  if (!full || !IsDirectory(*full)) throw std::invalid_argument("no such directory: " + std::string(name));
  M().currentDirectory = *full;
}

uint16_t OpenFileCount() {
  uint16_t count = 0;
  for (const Handle& handle : M().handles) count += handle.kind == HandleKind::File;
  return count;
}

void OpenStandardHandles() {
  constexpr HandleKind kStandard[] = {HandleKind::Input, HandleKind::Output, HandleKind::Error,
                                      HandleKind::Aux, HandleKind::Printer};
  Machine& m = M();
  for (uint16_t i = 0; i < kHandleCount; ++i) {
    HandleKind kind = i < std::size(kStandard) ? kStandard[i] : HandleKind::Closed;
    // Only a file has a name, a position and write access, so a handle of
    // the kind wanted is already as fresh as a new one.
    if (m.handles[i].kind == kind) continue;
    m.handles[i] = Handle{};
    m.handles[i].kind = kind;
  }
}

}  // namespace sim

namespace dos {

bool FindFirst(const char* name, uint16_t attributes, uint32_t* size) {
  sim::Machine& m = sim::M();
  ++m.findFirstCalls;
  // A name with wildcards would need a directory search; the programs never
  // ask for one, so none is found.
  std::optional<std::string> full = sim::ResolveName(name);
  if (!full) return false;
  auto found = m.files.find(*full);
  if (found == m.files.end()) return false;
  const sim::FileEntry& entry = found->second;
  // Hidden, system and directory entries are found only when asked for.
  constexpr uint16_t kSpecial = kAttrHidden | kAttrSystem | kAttrDirectory;
  if (entry.attributes & kSpecial & ~attributes) return false;

  // The caller's own DTA is not the machine's business: the result goes
  // back through size, and the entry found is noted for tests.
  m.lastFound = *full;
  uint32_t length = static_cast<uint32_t>(entry.data.size());
  if (size) *size = length;
  return true;
}

namespace {
int16_t OpenFile(const char* name, bool writable) {
  std::optional<std::string> full = sim::ResolveName(name);
  if (!full) return -1;
  auto found = sim::M().files.find(*full);
  if (found == sim::M().files.end() || (found->second.attributes & kAttrDirectory)) return -1;
  // Error 5: a read-only file cannot be opened for writing.
  if (writable && (found->second.attributes & sim::kAttrReadOnly)) return -1;
  int16_t handle = sim::FreeHandle();
  if (handle >= 0) sim::M().handles[handle] = sim::Handle{sim::HandleKind::File, *full, 0, writable};
  return handle;
}
}  // namespace

int16_t Open(const char* name) { return OpenFile(name, false); }
int16_t OpenReadWrite(const char* name) { return OpenFile(name, true); }

int16_t Create(const char* name) {
  std::optional<std::string> full = sim::ResolveName(name);
  if (!full || sim::IsRoot(*full) || !sim::IsDirectory(sim::ParentOf(*full))) return -1;
  auto& files = sim::M().files;
  auto found = files.find(*full);
  if (found != files.end() && (found->second.attributes & (kAttrDirectory | sim::kAttrReadOnly))) return -1;
  int16_t handle = sim::FreeHandle();
  if (handle < 0) return -1;
  // DOS marks a new file for backup (archive bit).
  files[*full] = sim::FileEntry{"", 0x20, sim::PackedTime(), sim::PackedDate()};
  sim::M().handles[handle] = sim::Handle{sim::HandleKind::File, *full, 0, true};
  return handle;
}

int16_t Read(uint16_t handle, void* buffer, uint16_t count) {
  sim::Handle* open = sim::OpenHandle(handle);
  if (!open || sim::FileCallFails(*open)) return -1;
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  switch (open->kind) {
    case sim::HandleKind::Input:
    case sim::HandleKind::Output:
    case sim::HandleKind::Error: {
      // The console gives what has been typed; nothing typed is a hang.
      sim::Machine& m = sim::M();
      if (count == 0) return 0;
      if (m.keys.empty() && m.stdinIsFile && open->kind == sim::HandleKind::Input) return 0;
      if (m.keys.empty()) sim::EndRun(sim::Ending::InputExhausted);
      uint16_t done = 0;
      while (done < count && !m.keys.empty()) {
        bytes[done++] = m.keys.front();
        m.keys.pop_front();
      }
      return static_cast<int16_t>(done);
    }
    case sim::HandleKind::File: {
      const std::string& data = sim::M().files.at(open->file).data;
      uint32_t available = open->position < data.size() ? static_cast<uint32_t>(data.size()) - open->position : 0;
      uint16_t done = static_cast<uint16_t>(std::min<uint32_t>(count, available));
      data.copy(reinterpret_cast<char*>(bytes), done, open->position);
      open->position += done;
      return static_cast<int16_t>(done);
    }
    default:
      return 0;  // AUX and PRN have nothing to read
  }
}

int16_t Write(uint16_t handle, const void* buffer, uint16_t count) {
  sim::Handle* open = sim::OpenHandle(handle);
  if (!open || sim::FileCallFails(*open)) return -1;
  std::string_view bytes(static_cast<const char*>(buffer), count);
  sim::Machine& m = sim::M();
  switch (open->kind) {
    case sim::HandleKind::Output: m.out += bytes; break;
    case sim::HandleKind::Error: m.err += bytes; break;
    case sim::HandleKind::Printer: m.printer += bytes; break;
    case sim::HandleKind::File: {
      if (!open->writable) return -1;  // error 5: opened for reading
      if (m.onFileWrite) m.onFileWrite();
      sim::FileEntry& entry = m.files.at(open->file);
      bool truncate = count == 0;
      // A full disk takes what fits and reports the shorter count, as DOS does.
      if (m.diskFree) {
        uint32_t growth = open->position + count > entry.data.size()
                              ? static_cast<uint32_t>(open->position + count - entry.data.size())
                              : 0;
        uint32_t refused = growth > *m.diskFree ? growth - *m.diskFree : 0;
        count = static_cast<uint16_t>(count - refused);
        bytes = bytes.substr(0, count);
        *m.diskFree -= growth - refused;
      }
      // A write of no bytes sets the end of the file at the position.
      if (truncate) entry.data.resize(open->position);
      if (entry.data.size() < open->position + count) entry.data.resize(open->position + count);
      entry.data.replace(open->position, count, bytes);
      open->position += count;
      entry.time = sim::PackedTime();
      entry.date = sim::PackedDate();
      break;
    }
    default: break;  // what goes to AUX, or to CON through handle 0, is not kept
  }
  return static_cast<int16_t>(count);
}

void Close(uint16_t handle) {
  if (sim::Handle* open = sim::OpenHandle(handle)) *open = sim::Handle{};
}

bool Delete(const char* name) {
  std::optional<std::string> full = sim::ResolveName(name);
  auto& files = sim::M().files;
  auto found = full ? files.find(*full) : files.end();
  // Error 5 for a directory or a read-only file, 2 for no such file.
  if (found == files.end() || (found->second.attributes & (kAttrDirectory | sim::kAttrReadOnly))) return false;
  files.erase(found);
  return true;
}

bool Exists(const char* name) {
  std::optional<std::string> full = sim::ResolveName(name);
  return full && (sim::IsRoot(*full) || sim::M().files.count(*full) != 0);
}

int32_t Seek(uint16_t handle, int32_t distance, SeekFrom from) {
  sim::Handle* open = sim::OpenHandle(handle);
  if (!open || sim::FileCallFails(*open)) return -1;
  if (open->kind != sim::HandleKind::File) return 0;  // devices stay at 0
  int64_t base = from == SeekFrom::Start     ? 0
                 : from == SeekFrom::Current ? open->position
                                             : static_cast<int64_t>(sim::M().files.at(open->file).data.size());
  int64_t target = base + distance;
  // DOS accepts a position before the start and fails the next transfer;
  // refusing it here keeps the model simple and no caller relies on it.
  if (target < 0 || target > INT32_MAX) return -1;
  open->position = static_cast<uint32_t>(target);
  return static_cast<int32_t>(target);
}

uint16_t GetDeviceInfo(uint16_t handle) {
  sim::Handle* open = sim::OpenHandle(handle);
  if (!open) return 0;
  switch (open->kind) {
    case sim::HandleKind::Output:
      if (!sim::M().stdoutIsConsole) return sim::kFileOnDriveC;
      return sim::kConsoleInfo;
    case sim::HandleKind::Input:
      return sim::M().stdinIsFile ? sim::kFileOnDriveC : sim::kConsoleInfo;
    case sim::HandleKind::Error: return sim::kConsoleInfo;
    case sim::HandleKind::Aux: return sim::kAuxInfo;
    case sim::HandleKind::Printer:
      return sim::M().printerRaw ? sim::kPrinterInfo | kDeviceRaw : sim::kPrinterInfo;
    case sim::HandleKind::File: return static_cast<uint16_t>(open->file[0] - 'A');
    default: return 0;
  }
}

bool InputReady(uint16_t handle) {
  sim::Handle* open = sim::OpenHandle(handle);
  if (!open) return false;
  switch (open->kind) {
    case sim::HandleKind::Input:
    case sim::HandleKind::Output:
    case sim::HandleKind::Error: return !sim::M().keys.empty();
    case sim::HandleKind::File:
      return open->position < sim::M().files.at(open->file).data.size();
    default: return false;
  }
}

void SetDeviceInfo(uint16_t handle, uint16_t info) {
  sim::Handle* open = sim::OpenHandle(handle);
  // DOS refuses a high byte other than 0 and ignores the call for files.
  if (!open || (info >> 8) != 0) return;
  bool raw = info & kDeviceRaw;
  if (open->kind == sim::HandleKind::Printer) sim::M().printerRaw = raw;
}

}  // namespace dos
