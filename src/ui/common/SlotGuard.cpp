#include "common/SlotGuard.h"

#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Interrupcao.h"
#include "common/Messenger.h"

namespace zep {

bool SlotGuard::operator()(const std::function<void()>& work) const {
    QString text;
    try {
        work();
        return true;
    } catch (const Interrompido&) {
        // The program is ending on a signal (main's notifier has stopped the event loops): nothing to show.
        return false;
    } catch (const DatabaseError& e) {
        text = TraduzErroBanco(e.text());
    } catch (const Error& e) {
        text = e.text();
    } catch (const std::exception& e) {
        // Not one of the program's failures (memory, a library): shown like an engine error.
        text = TraduzErroBanco(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        text = TraduzErroBanco(QStringLiteral("falha interna do programa"));
    }
    // Shown once the work has unwound, so its own clean-up (cursor, transaction) is done already.
    messenger_->message(text, MessageKind::Error);
    return false;
}

} // namespace zep
