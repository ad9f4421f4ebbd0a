// The PAM login check (see LoginCheck.h). The entry points are resolved as one list, so a libpam
// without one of them counts as no libpam; only pam_start_confdir is optional (Linux-PAM 1.4+)
// and is needed only when a configuration folder is given.
#include "platform/system/LoginCheck.h"

#include <dlfcn.h>
#include <pwd.h>
#include <security/pam_appl.h>
#include <string.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vantor {

namespace {

using PamStart = int (*)(const char*, const char*, const pam_conv*, pam_handle_t**);
using PamStartConfdir = int (*)(const char*, const char*, const pam_conv*, const char*,
                                pam_handle_t**);
using PamHandleCall = int (*)(pam_handle_t*, int);
using PamSetItem = int (*)(pam_handle_t*, int, const void*);
using PamStrerror = const char* (*)(pam_handle_t*, int);

struct TPam {
    PamStart Start = nullptr;
    PamStartConfdir StartConfdir = nullptr;
    PamHandleCall Authenticate = nullptr;
    PamHandleCall Setcred = nullptr;
    PamHandleCall End = nullptr;
    PamSetItem SetItem = nullptr;
    PamStrerror Strerror = nullptr;
};

// Opens the library and resolves the entry points. The handle is never closed: modules that
// libpam loaded may leave state behind that outlives a check. The system loader alone finds it:
// unlike TDynamicLibrary, which prefers a copy beside the program, the password check takes no
// library from a folder that a saver's author fills.
bool OpenPam(const std::string& library, TPam& pam, std::string& reason) {
    dlerror();
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        reason = text ? text : "cannot load " + library;
        return false;
    }
    pam.Start = reinterpret_cast<PamStart>(dlsym(handle, "pam_start"));
    pam.StartConfdir = reinterpret_cast<PamStartConfdir>(dlsym(handle, "pam_start_confdir"));
    pam.Authenticate = reinterpret_cast<PamHandleCall>(dlsym(handle, "pam_authenticate"));
    pam.Setcred = reinterpret_cast<PamHandleCall>(dlsym(handle, "pam_setcred"));
    pam.End = reinterpret_cast<PamHandleCall>(dlsym(handle, "pam_end"));
    pam.SetItem = reinterpret_cast<PamSetItem>(dlsym(handle, "pam_set_item"));
    pam.Strerror = reinterpret_cast<PamStrerror>(dlsym(handle, "pam_strerror"));
    if (!pam.Start || !pam.Authenticate || !pam.Setcred || !pam.End || !pam.SetItem ||
        !pam.Strerror) {
        reason = library + " lacks a PAM entry point";
        return false;
    }
    return true;
}

// What the conversation and the delay hook share for one check.
struct TConversation {
    std::string_view Password;
    unsigned DelayUs = 0;
};

void FreeResponses(pam_response* responses, int count) {
    for (int i = 0; i < count; ++i) {
        if (char* text = responses[i].resp) {
            explicit_bzero(text, strlen(text));
            free(text);
        }
    }
    free(responses);
}

int Converse(int count, const pam_message** messages, pam_response** out, void* data) {
    *out = nullptr;
    if (count <= 0 || count > PAM_MAX_NUM_MSG || !messages || !data) return PAM_CONV_ERR;
    const auto* conversation = static_cast<const TConversation*>(data);
    auto* responses = static_cast<pam_response*>(calloc(count, sizeof(pam_response)));
    if (!responses) return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
            case PAM_PROMPT_ECHO_OFF: {
                const std::string_view password = conversation->Password;
                char* answer = static_cast<char*>(malloc(password.size() + 1));
                if (!answer) {
                    FreeResponses(responses, count);
                    return PAM_BUF_ERR;
                }
                if (!password.empty()) memcpy(answer, password.data(), password.size());
                answer[password.size()] = '\0';
                responses[i].resp = answer;
                break;
            }
            case PAM_ERROR_MSG:
            case PAM_TEXT_INFO:
                break;  // acknowledged, not shown
            default:    // an echoed prompt asks for something we were not given
                FreeResponses(responses, count);
                return PAM_CONV_ERR;
        }
    }
    *out = responses;
    return PAM_SUCCESS;
}

void NoteDelay(int status, unsigned delayUs, void* data) {
    if (data) static_cast<TConversation*>(data)->DelayUs = delayUs;
}

// The login name of the user running the process, or "" when it has no entry.
std::string CurrentUserName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_name)
        return {};
    return found->pw_name;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

#ifdef VANTOR_TEST_HOOKS
const bool TLoginCheck::TestHooks = true;
#else
const bool TLoginCheck::TestHooks = false;
#endif

TLoginCheck::TLoginCheck(std::string library) : library_(std::move(library)) {}

std::string TLoginCheck::ServiceName() {
    if (TestHooks) {
        const std::string service = Environment("VANTOR_PAM_SERVICE");
        if (!service.empty()) return service;
    }
    return ::access(OwnServiceFile, F_OK) == 0 ? OwnService : DefaultService;
}

std::string TLoginCheck::ConfigFolder() {
    return TestHooks ? Environment("VANTOR_PAM_CONFDIR") : std::string();
}

bool TLoginCheck::Available() const {
    TPam pam;
    std::string reason;
    return OpenPam(library_, pam, reason);
}

TLoginResult TLoginCheck::Check(std::string_view password) const {
    TLoginResult result;
    TPam pam;
    if (!OpenPam(library_, pam, result.Reason)) {
        result.Outcome = TLoginOutcome::Unavailable;
        return result;
    }
    // A C string ends at the first NUL: what follows would silently not be checked.
    if (password.find('\0') != std::string_view::npos) {
        result.Reason = "the password holds a NUL character";
        return result;
    }
    const std::string user = CurrentUserName();
    if (user.empty()) {
        result.Reason = "the user running the saver has no account entry";
        return result;
    }
    TConversation conversation{password};
    const pam_conv conv{Converse, &conversation};
    const std::string service = ServiceName();
    const std::string folder = ConfigFolder();
    pam_handle_t* handle = nullptr;
    int rc;
    if (folder.empty()) {
        rc = pam.Start(service.c_str(), user.c_str(), &conv, &handle);
    } else if (pam.StartConfdir) {
        rc = pam.StartConfdir(service.c_str(), user.c_str(), &conv, folder.c_str(), &handle);
    } else {
        result.Reason = "this PAM cannot read services from another folder";
        return result;
    }
    if (rc != PAM_SUCCESS || !handle) {
        result.Reason = "PAM service \"" + service + "\" did not start (" +
                        (handle ? pam.Strerror(handle, rc) : "error " + std::to_string(rc)) + ")";
        if (handle) pam.End(handle, rc);
        return result;
    }
    // The delay hook replaces the sleep that modules ask for after a failure.
    using DelayHook = void (*)(int, unsigned, void*);
    pam.SetItem(handle, PAM_FAIL_DELAY, reinterpret_cast<const void*>(DelayHook{NoteDelay}));
    rc = pam.Authenticate(handle, PAM_SILENT);
    if (rc == PAM_SUCCESS) {
        result.Outcome = TLoginOutcome::Accepted;
        // Renews what the login holds (tickets, keys) where the stack does so; not a condition.
        pam.Setcred(handle, PAM_REFRESH_CRED | PAM_SILENT);
    } else {
        result.Reason = pam.Strerror(handle, rc);
        result.DelayMs = conversation.DelayUs / 1000;
    }
    pam.End(handle, rc);
    return result;
}

}  // namespace vantor
