import { describe, expect, it, vi } from 'vitest';
import { saveClient, type SaveClientPorts } from '../services/saveClient';

function fakePorts(ticks = [{ id: 501, tick: 1 }, { id: 502, tick: 2 }]) {
  const stored = { id: 9, name: 'Иван', type: 0, phone: '+77012345678', ticks };
  const ports = {
    clients: {
      post: vi.fn(async () => ({ id: 9 })),
      patch: vi.fn(async () => stored),
      get: vi.fn(async () => stored),
      uploadAvatar: vi.fn(async () => ({ ...stored, avatar: 'a.png' })),
      attachFiles: vi.fn(async () => undefined),
    },
    ratingNotes: { create: vi.fn(async () => ({})), patch: vi.fn(async () => ({})), delete: vi.fn(async () => ({})) },
  };
  return ports as typeof ports & SaveClientPorts;
}

describe('saving the client form', () => {
  it('creates quietly, reads the client back, then sends the photo, files and notes by their own requests', async () => {
    const ports = fakePorts();
    const avatar = new File(['x'], 'me.png');
    const scan = new File(['y'], 'card.png');
    const { client, unsaved } = await saveClient(
      ports,
      { name: 'Иван', type: 0, phone: '8 701 234 56 78', ticks: [1, 2], avatar, files: [scan], notes: { 1: { tick: 1, body: 'надёжный' }, 2: { id: 77, tick: 2, body: '' } } },
      {},
    );
    expect(ports.clients.post).toHaveBeenCalledWith(
      { name: 'Иван', type: 0, phone: '+77012345678', ticks: [1, 2], individual: {}, legal: {} },
      { params: { skip_error_handling: true } },
    );
    expect(ports.clients.uploadAvatar).toHaveBeenCalledWith(9, avatar);
    expect(ports.clients.attachFiles).toHaveBeenCalledWith(9, [scan]);
    expect(ports.ratingNotes.create).toHaveBeenCalledWith(501, 'надёжный');
    expect(ports.ratingNotes.delete).toHaveBeenCalledWith(77, { params: { skip_error_handling: true } });
    expect(client.avatar).toBe('a.png');
    expect(unsaved).toEqual([]);
  });

  it('once the record is saved, failing notes and files are reported, not thrown', async () => {
    const ports = fakePorts();
    ports.clients.attachFiles.mockRejectedValueOnce(new Error('404'));
    ports.ratingNotes.create.mockRejectedValueOnce(new Error('404'));
    const { client, unsaved } = await saveClient(ports, { name: 'Иван', phone: '+77012345678', files: [new File(['y'], 'c.png')], notes: { 1: { tick: 1, body: 'x' } } }, {});
    expect(client.id).toBe(9);
    expect(unsaved).toEqual(['files', 'notes']);
  });

  it('a refused edit reaches the caller and nothing else is sent', async () => {
    const ports = fakePorts();
    const refusal = Object.assign(new Error('400'), { response: { status: 400, data: { phone: ['Неверный номер'] } } });
    ports.clients.patch.mockRejectedValueOnce(refusal);
    await expect(saveClient(ports, { name: 'Иван', phone: '+77012345678', avatar: new File(['x'], 'a.png') }, { id: 9 })).rejects.toBe(refusal);
    expect(ports.clients.get).not.toHaveBeenCalled();
    expect(ports.clients.uploadAvatar).not.toHaveBeenCalled();
  });
});
