#pragma once
// The objects every conversation with a radio goes through, for headers that
// only pass them on by reference and need not pull in the link itself.

class SerialPort;
class TES_AppLayer;
class TRadio;
class TradioInfo;
