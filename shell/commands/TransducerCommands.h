#pragma once
// The Transducers command: the transducer editor on the active series' channel, then the
// edited settings applied to the series and, when the user agrees, to the header file.
class AppContext;
class CCommandActions;
class IFrameServices;

class CTransducerCommands {
public:
    CTransducerCommands(IFrameServices& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnTransducers();

private:
    IFrameServices& frame_;
    AppContext& context_;
};
