/*
 * Gives each sign-in outcome a short phrase to print; a value outside the four named ones falls
 * past the switch and reads "unknown".
 */
#include "Services/GamesService.h"

namespace services {

const char* signInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "success";
        case SignInStatus::Canceled:
            return "canceled";
        case SignInStatus::NetworkError:
            return "network error";
        case SignInStatus::InternalError:
            return "internal error";
    }
    return "unknown";
}

}  // namespace services
